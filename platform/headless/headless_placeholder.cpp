namespace volpara {}
